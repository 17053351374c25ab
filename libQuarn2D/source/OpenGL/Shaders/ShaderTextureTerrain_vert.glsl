#version 330 core
// SPDX-License-Identifier: GPL-3.0-or-later
in vec4 vertex;
in vec2 vertexUV;
uniform mat4 mvp;
uniform vec4 color;
out vec2 vUV;
out vec4 vColor;

void main()
{
    gl_Position = mvp * vertex;
    vUV = vertexUV;
    vColor = color;
}
