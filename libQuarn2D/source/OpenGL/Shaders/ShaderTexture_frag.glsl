#version 330 core
// SPDX-License-Identifier: GPL-3.0-or-later
in vec2 vUV;
in vec4 vColor;
uniform sampler2D texture1;
out vec4 fragColor;

void main()
{
    fragColor = texture(texture1, vUV) * vColor;
}
